/*
 * Sends blocking HTTP requests over Qt's network classes and reads client certificates from a file
 * or a folder. A request first settles on the caller's thread which certificate to present and
 * stores it, with a note for error messages, in the private state. A worker thread then builds the
 * network manager, proxy, headers and TLS settings, runs an event loop until the reply finishes or
 * a timer aborts it, and turns the outcome into a response or an EHttpError. The caller waits for
 * that thread, so the two never use the client's fields at the same time.
 */
#include "platform/os/Http.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslSocket>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslKey>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <thread>

namespace platform {

// Scans in the order of arrival, so of several headers with the same name the first one's value is
// returned.
String HttpResponse::Header(const String& name) const
{
    for (const auto& [n, v] : Headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return String();
}

namespace {

// Info is the part shown to callers and to the choice callback; the certificate, key and chain
// stay in here until one entry is chosen and handed to the TLS configuration.
struct StoredCertificate
{
    HttpClientCertificate Info;
    QSslCertificate Certificate;
    QSslKey Key;
    QList<QSslCertificate> Chain;
};

// Gives every failure of the store the kind Tls, which ReadStore relies on when it catches
// EHttpError for a single file.
EHttpError StoreError(const String& msg) { return EHttpError(EHttpError::Kind::Tls, msg); }

QByteArray ReadStoreFile(const String& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Cannot read the client certificate file \"%1\": %2").arg(fileName, f.errorString()));
    return f.readAll();
}

// QSslKey must be told the algorithm before it parses, and the file does not state it in a uniform
// way, so RSA, EC and DSA are tried in turn until one yields a key. A null key means that none
// fitted, be it for a wrong password or for text that is no key; the caller turns that into an
// error.
QSslKey PemKey(const QByteArray& pem, const QByteArray& password)
{
    for (const QSsl::KeyAlgorithm a : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        QSslKey key(pem, a, QSsl::Pem, QSsl::PrivateKey, password);
        if (!key.isNull())
            return key;
    }
    return QSslKey();
}

// A subject may hold several common names; they are joined with a space.
HttpClientCertificate Describe(const QSslCertificate& c, const String& fileName)
{
    HttpClientCertificate info;
    info.Name = c.subjectInfo(QSslCertificate::CommonName).join(QStringLiteral(" "));
    // Qt gives the serial number as hex pairs with colons, so "0a:1b:2c" becomes "0A1B2C", the
    // form that ChooseClientCertificate compares with.
    info.SerialNumber = String::fromLatin1(c.serialNumber()).remove(u':').toUpper();
    info.Issuer = c.issuerInfo(QSslCertificate::CommonName).join(QStringLiteral(" "));
    info.FileName = fileName;
    return info;
}

// One file of the store: nothing when it holds no certificate with its key
std::vector<StoredCertificate> ReadStoreEntry(const String& fileName, const QByteArray& password)
{
    // The extension alone decides the format: p12 and pfx are read as PKCS#12, and anything else
    // is taken for PEM text.
    const String ext = QFileInfo(fileName).suffix().toLower();
    StoredCertificate sc;
    if (ext == QLatin1String("p12") || ext == QLatin1String("pfx")) {
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly))
            throw StoreError(QStringLiteral("Cannot read the client certificate file \"%1\": %2").arg(fileName, f.errorString()));
        if (!QSslCertificate::importPkcs12(&f, &sc.Key, &sc.Certificate, &sc.Chain, password))
            throw StoreError(QStringLiteral("Cannot open the client certificate file \"%1\" (a wrong password, or not a PKCS#12 file)").arg(fileName));
    } else {
        const QByteArray pem = ReadStoreFile(fileName);
        const QList<QSslCertificate> certs = QSslCertificate::fromData(pem, QSsl::Pem);
        if (certs.isEmpty())
            return {};
        // The first certificate in the PEM text counts as the client's own and the rest as its
        // chain, so the order inside the file matters.
        sc.Certificate = certs.first();
        sc.Chain = certs.mid(1);
        String keyFile = fileName;
        QByteArray keyPem = pem;
        // The marker also matches headings such as "RSA PRIVATE KEY" and "ENCRYPTED PRIVATE KEY".
        // Without it the key is looked for beside the certificate: "a.b.crt" leads to "a.b.key",
        // since completeBaseName drops only the last suffix. If that file is missing too, the
        // entry is no client certificate, which is not an error; a plain authority certificate in
        // the folder is passed over this way.
        if (!pem.contains("PRIVATE KEY")) {
            keyFile = QFileInfo(fileName).path() + u'/' + QFileInfo(fileName).completeBaseName() + QStringLiteral(".key");
            if (!QFileInfo(keyFile).isFile())
                return {};
            keyPem = ReadStoreFile(keyFile);
        }
        sc.Key = PemKey(keyPem, password);
        // A key that is there but cannot be read is an error, unlike a missing one, so that a
        // wrong password does not pass for an empty store.
        if (sc.Key.isNull())
            throw StoreError(QStringLiteral("Cannot read the private key in \"%1\" (a wrong password, or not a key)").arg(keyFile));
    }
    if (sc.Certificate.isNull())
        return {};
    sc.Info = Describe(sc.Certificate, fileName);
    return {sc};
}

// With unreadable given, a file of the store that cannot be read is left out and its error kept there
std::vector<StoredCertificate> ReadStore(const String& store, const String& password, QStringList* unreadable = nullptr)
{
    const QFileInfo fi(store);
    // One password serves every file of the store, so files with different passwords cannot all be
    // opened in one pass.
    const QByteArray pass = password.toUtf8();
    if (fi.isFile())
        return ReadStoreEntry(store, pass);
    if (!fi.isDir())
        throw StoreError(QStringLiteral("No client certificate store \"%1\"").arg(store));
    std::vector<StoredCertificate> out;
    const QStringList masks{QStringLiteral("*.pem"), QStringLiteral("*.crt"), QStringLiteral("*.cer"), QStringLiteral("*.p12"), QStringLiteral("*.pfx")};
    const QDir dir(store);
    // Sorting by name without case fixes the order of the entries. The index handed to
    // OnClientCertificate refers to this order, and of two certificates with the same name the
    // earlier file wins. Key files match none of the masks; ReadStoreEntry finds them through
    // their certificate.
    for (const String& name : dir.entryList(masks, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase)) {
        try {
            for (StoredCertificate& sc : ReadStoreEntry(dir.filePath(name), pass))
                out.push_back(std::move(sc));
        } catch (const EHttpError& e) {
            // Without a list the first bad file ends the whole scan, and entries already read are
            // dropped.
            if (!unreadable)
                throw;
            *unreadable << e.Message();
        }
    }
    return out;
}

// Brings a serial number typed as "0a:1b 2c" to "0a1b2c", so that it can match the stored form;
// the difference in case is left to the comparison.
String Simplified(const String& serial)
{
    String s = serial;
    s.remove(u':').remove(u' ');
    return s;
}

String Quoted(const HttpClientCertificate& c)
{
    return QStringLiteral("\"%1\" (serial %2)").arg(c.Name, c.SerialNumber);
}

}

// Passes no list for unreadable files, so one that cannot be opened makes the whole call fail
// instead of silently shortening the result.
HttpClientCertificates ReadClientCertificateStore(const String& store, const String& password)
{
    HttpClientCertificates out;
    for (const StoredCertificate& sc : ReadStore(store, password))
        out.push_back(sc.Info);
    return out;
}

struct HttpClient::Impl
{
    // the client certificate of the request under way, and what a failure says about it
    QSslCertificate certificate;
    QSslKey key;
    QList<QSslCertificate> chain;
    String certificateNote;
};

HttpClient::HttpClient() : d(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, because the unique_ptr needs its full definition to
// delete it.
HttpClient::~HttpClient() = default;

// A replaced header keeps its place in the list and the spelling of its name; only the value
// changes.
void HttpClient::SetHeader(const String& name, const String& value)
{
    for (auto& [n, v] : Headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    Headers.emplace_back(name, value);
}

HttpResponse HttpClient::Request(const String& method, const String& url, const std::string& body)
{
    // Qt's event loop and network classes need the application object, so its absence is reported
    // here before a thread is started.
    if (!QCoreApplication::instance())
        throw EHttpError(EHttpError::Kind::Other, QStringLiteral("HTTP requests need the application object (%1)").arg(url));
    ChooseClientCertificate(url);
    // The caller blocks as on a plain socket: the request runs its own event loop on a worker thread, so
    // no timer or window event of the caller's thread runs in the middle of the request.
    HttpResponse result;
    // An exception that leaves a thread's function ends the program, so the worker stores it and
    // the caller rethrows it after the join. The join also orders the memory accesses: result and
    // failure need no lock.
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            result = Send(method, url, body);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

// Fills the Impl fields that Send reads later. It may throw when the store itself is missing, and
// the request then fails before any connection is made.
void HttpClient::ChooseClientCertificate(const String& url)
{
    // Chosen before connecting, on the caller's thread (the choice may log to a window): the TLS layer asks
    // no one during the handshake, and presents the certificate only when the server asks for it.
    d->certificate = QSslCertificate();
    d->key = QSslKey();
    d->chain.clear();
    d->certificateNote.clear();
    if (QUrl(url).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return;
    // a file of another firm that the password does not open must not stop this one's requests
    std::vector<StoredCertificate> store;
    QStringList unreadable;
    if (!ClientCertificateStore.isEmpty())
        store = ReadStore(ClientCertificateStore, ClientCertificatePassword, &unreadable);
    // -1 means that nothing is chosen. The callback receives it as its starting value, so a
    // callback that leaves the index alone presents no certificate.
    int index = -1;
    // The callback takes the place of the name, even if one is set, and is called with an empty
    // list when there is no store. Without callback and name nothing is presented, even if the
    // store holds just one certificate.
    if (OnClientCertificate) {
        HttpClientCertificates offered;
        for (const StoredCertificate& sc : store)
            offered.push_back(sc.Info);
        OnClientCertificate(offered, index);
    } else if (!ClientCertificateName.isEmpty()) {
        // Only the serial number is compared in simplified form; the common name must match with
        // its spaces and colons.
        const String wanted = Simplified(ClientCertificateName);
        for (int i = 0; i < int(store.size()) && index < 0; ++i)
            if (store[i].Info.Name.compare(ClientCertificateName, Qt::CaseInsensitive) == 0 ||
                store[i].Info.SerialNumber.compare(wanted, Qt::CaseInsensitive) == 0)
                index = i;
    }
    // The callback's index is checked here, and one outside the list counts as no choice.
    if (index >= 0 && index < int(store.size())) {
        const StoredCertificate& sc = store[index];
        d->certificate = sc.Certificate;
        d->key = sc.Key;
        d->chain = sc.Chain;
        d->certificateNote = QStringLiteral("the client certificate %1 from \"%2\" was presented").arg(Quoted(sc.Info), sc.Info.FileName);
    } else if (!ClientCertificateName.isEmpty() && !OnClientCertificate)
        d->certificateNote = ClientCertificateStore.isEmpty()
                                 ? QStringLiteral("no client certificate named \"%1\" was presented: no certificate store is set").arg(ClientCertificateName)
                                 : QStringLiteral("no client certificate named \"%1\" is in \"%2\", none was presented").arg(ClientCertificateName, ClientCertificateStore);
    else
        d->certificateNote = QStringLiteral("no client certificate was presented");
    // Skipped files are named only when nothing was chosen, since one of them may be the
    // certificate that was wanted.
    if (index < 0 && !unreadable.isEmpty())
        d->certificateNote += QStringLiteral(" (left out of the store: %1)").arg(unreadable.join(QStringLiteral("; ")));
}

// Runs on the worker thread. The manager, the timers and the loop are created here because Qt
// objects work with the event loop of the thread they belong to.
HttpResponse HttpClient::Send(const String& method, const String& url, const std::string& body)
{
    using Kind = EHttpError::Kind;
    const QUrl u(url, QUrl::StrictMode);
    const String scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw EHttpError(Kind::Protocol, QStringLiteral("Not an HTTP address: \"%1\"").arg(url));
    // " get " becomes "GET". After the upper-casing only the letters A to Z may remain, so a
    // method with a hyphen, a digit or an inner space is refused before anything is sent.
    const String verb = method.trimmed().toUpper();
    if (verb.isEmpty() || verb.contains(QRegularExpression(QStringLiteral("[^A-Z]"))))
        throw EHttpError(Kind::Protocol, QStringLiteral("Invalid HTTP method \"%1\" for %2").arg(method, url));

    QNetworkAccessManager nam;
    // Redirects are followed, but not from https to http. The status returned is then that of the
    // last answer.
    nam.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    const String proxyName = QStringLiteral("%1:%2").arg(ProxyHost).arg(ProxyPort);
    // NoProxy is set explicitly; otherwise the manager could fall back on a proxy set for the
    // whole application.
    if (ProxyHost.isEmpty())
        nam.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else {
        QNetworkProxy proxy(QNetworkProxy::HttpProxy, ProxyHost, quint16(ProxyPort));
        if (!ProxyUser.isEmpty() && !ProxyPassword.isEmpty()) {
            proxy.setUser(ProxyUser);
            proxy.setPassword(ProxyPassword);
        }
        nam.setProxy(proxy);
    }

    QNetworkRequest req(u);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!UserAgent.isEmpty())
        req.setHeader(QNetworkRequest::UserAgentHeader, UserAgent);
    if (!ContentType.isEmpty())
        req.setHeader(QNetworkRequest::ContentTypeHeader, ContentType);
    // An empty field sends no header at all, rather than one with an empty value.
    auto raw = [&](const char* name, const String& value) {
        if (!value.isEmpty())
            req.setRawHeader(name, value.toUtf8());
    };
    raw("Accept", Accept);
    raw("Accept-Charset", AcceptCharset);
    raw("Content-Encoding", ContentEncoding);
    // Applied after the named fields, and setRawHeader replaces a header of the same name: an
    // "Accept" in this list wins over the Accept field.
    for (const auto& [n, v] : Headers)
        req.setRawHeader(n.toLatin1(), v.toUtf8());

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Peer verification stays on, and the file's authorities are added to the default ones instead
    // of replacing them. A file that is unreadable or holds no certificate stops the request,
    // because going on would end in a less clear trust error.
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(TlsV12Only ? QSsl::TlsV1_2 : QSsl::TlsV1_2OrLater);
    if (!CaCertificatesFile.isEmpty()) {
        if (!QFileInfo(CaCertificatesFile).isReadable())
            throw EHttpError(Kind::Tls, QStringLiteral("Cannot read the certificates file \"%1\"").arg(CaCertificatesFile));
        const QList<QSslCertificate> cas = QSslCertificate::fromPath(CaCertificatesFile, QSsl::Pem);
        if (cas.isEmpty())
            throw EHttpError(Kind::Tls, QStringLiteral("No certificate in \"%1\"").arg(CaCertificatesFile));
        tls.addCaCertificates(cas);
    }
    if (!d->certificate.isNull()) {
        // The client's own certificate must come first, followed by its issuers, and the private
        // key must belong to that first one.
        tls.setLocalCertificateChain(QList<QSslCertificate>{d->certificate} + d->chain);
        tls.setPrivateKey(d->key);
    }
    req.setSslConfiguration(tls);

    const QByteArray payload = QByteArray::fromStdString(body);
    QNetworkReply* reply = nam.sendCustomRequest(req, verb.toLatin1(), payload);
    QStringList sslProblems;
    bool authTried = false;
    // Only collects the texts. As ignoreSslErrors is not called, the handshake still fails, and
    // the switch below joins the texts into its message.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&](const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            sslProblems << e.errorString();
    });
    QObject::connect(&nam, &QNetworkAccessManager::authenticationRequired, reply, [&](QNetworkReply*, QAuthenticator* a) {
        // answer once: a refused password must end in 401, not a loop
        if (!authTried && !User.isEmpty()) {
            authTried = true;
            a->setUser(User);
            a->setPassword(Password);
        }
    });
    // Three clocks: the whole request, the connection (until the request is on its way) and the server's
    // silence after that, restarted by every sign of life.
    const int connectMs = std::max(0, ConnectTimeoutMs), readMs = std::max(0, ReadTimeoutMs);
    // With TimeoutMs 0 and ReadTimeoutMs 5000 the whole is unlimited and only silence ends the
    // request; with all three at 0 it falls back to 30000 ms, so that no request can wait forever.
    // Negative values count as 0.
    const int wholeMs = TimeoutMs > 0 ? TimeoutMs : (connectMs > 0 || readMs > 0 ? 0 : 30000);
    enum class Expired { None, Whole, Connect, Read } expired = Expired::None;
    QEventLoop loop;
    QTimer whole, phase;
    whole.setSingleShot(true);
    phase.setSingleShot(true);
    bool connected = false;
    // The cause is recorded before abort, since abort emits finished and leaves only a general
    // "cancelled" error on the reply.
    QObject::connect(&whole, &QTimer::timeout, reply, [&] {
        expired = Expired::Whole;
        reply->abort();
    });
    QObject::connect(&phase, &QTimer::timeout, reply, [&] {
        // One timer serves two phases. Before the first sign of life it measures the connection,
        // unless there is no connect limit; then it was started with the read limit and its expiry
        // counts as silence.
        expired = connected || connectMs == 0 ? Expired::Read : Expired::Connect;
        reply->abort();
    });
    // The first call ends the connect phase, and each call restarts the silence clock. With no
    // read limit the timer must be stopped, or the connect limit would go on to cut off a request
    // already under way.
    auto alive = [&] {
        connected = true;
        if (readMs > 0)
            phase.start(readMs);
        else
            phase.stop();
    };
    // Remembered apart from connected, so that a connection closed by the server can be told as a
    // failed handshake or as a missing answer.
    bool encrypted = false;
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [&] {
        encrypted = true;
        alive();
    });
    QObject::connect(reply, &QNetworkReply::requestSent, reply, alive);
    // A report of 0 bytes sent proves no connection and must not end the connect phase.
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&](qint64 sent, qint64) { if (sent > 0) alive(); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, alive);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, alive);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (wholeMs > 0)
        whole.start(wholeMs);
    if (connectMs > 0)
        phase.start(connectMs);
    else if (readMs > 0)
        phase.start(readMs); // no connect limit: the silence counts from the start
    // A reply that is already finished has emitted its signal, so the loop would have nothing left
    // to end it.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    whole.stop();
    phase.stop();
    // Declared after the manager and therefore destroyed before it. The manager is the reply's
    // parent, and in the opposite order the reply would be deleted twice.
    std::unique_ptr<QNetworkReply> owner(reply);

    // User name and password are removed from the address before it goes into a message.
    const String where = u.toDisplayString(QUrl::RemoveUserInfo);
    // Without an explicit port the scheme's default is filled in, so an https address on "host" is
    // shown as "host:443".
    const String target = QStringLiteral("%1:%2").arg(u.host()).arg(u.port(scheme == QLatin1String("https") ? 443 : 80));
    // Checked before the reply's own error, which after an abort would speak only of a cancelled
    // operation.
    switch (expired) {
    case Expired::Whole:
        throw EHttpError(Kind::Timeout, QStringLiteral("No answer from %1 within %2 ms").arg(where).arg(wholeMs));
    case Expired::Connect:
        throw EHttpError(Kind::Timeout, QStringLiteral("No connection to %1 within %2 ms (%3)").arg(target).arg(connectMs).arg(where));
    case Expired::Read:
        throw EHttpError(Kind::Timeout, QStringLiteral("No answer from %1 within %2 ms of the request (read time-out)").arg(where).arg(readMs));
    case Expired::None:
        break;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError err = reply->error();
    // Qt also sets an error for statuses such as 404 or 500, so the status is looked at first and
    // those come back as ordinary responses. Status 407 is left out because it comes from the
    // proxy, not from the server asked.
    if (status.isValid() && status.toInt() > 0 && err != QNetworkReply::ProxyAuthenticationRequiredError) {
        HttpResponse r;
        r.StatusCode = status.toInt();
        r.Reason = String::fromUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
        for (const auto& pair : reply->rawHeaderPairs())
            r.Headers.emplace_back(String::fromLatin1(pair.first), String::fromUtf8(pair.second));
        r.Body = reply->readAll().toStdString();
        return r;
    }
    // a refusal of the client's certificate shows as a failed handshake or, under TLS 1.3, as a connection
    // closed after it: say what was presented
    const String certificate = d->certificateNote.isEmpty() || !sslProblems.isEmpty() ? String() : QStringLiteral("; ") + d->certificateNote;
    switch (err) {
    case QNetworkReply::ConnectionRefusedError:
        throw EHttpError(Kind::Connection, QStringLiteral("Connection to %1 refused (%2)").arg(target, where));
    case QNetworkReply::HostNotFoundError:
        throw EHttpError(Kind::HostNotFound, QStringLiteral("Host \"%1\" not found (%2)").arg(u.host(), where));
    case QNetworkReply::SslHandshakeFailedError:
        throw EHttpError(Kind::Tls, QStringLiteral("Secure connection to %1 failed: %2%3").arg(target,
            sslProblems.isEmpty() ? reply->errorString() : sslProblems.join(QStringLiteral("; ")), certificate));
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        throw EHttpError(Kind::Proxy, QStringLiteral("Proxy %1 failed: %2").arg(proxyName, reply->errorString()));
    case QNetworkReply::ProxyAuthenticationRequiredError:
        // The same test as for setting the proxy's credentials above: with just one of the two
        // filled in, none were sent, and the message says so.
        throw EHttpError(Kind::Proxy, ProxyUser.isEmpty() || ProxyPassword.isEmpty()
                                          ? QStringLiteral("Proxy %1 asks for a user and password, and none are set (%2)").arg(proxyName, where)
                                          : QStringLiteral("Proxy %1 refused the credentials for %2").arg(proxyName, where));
    case QNetworkReply::RemoteHostClosedError:
        // Closed before encryption was established, this is a TLS failure; closed later, or over
        // plain http, it is a connection failure.
        if (scheme == QLatin1String("https") && !encrypted)
            throw EHttpError(Kind::Tls, QStringLiteral("Secure connection to %1 failed: the server ended the handshake (%2)%3").arg(target, where, certificate));
        throw EHttpError(Kind::Connection, QStringLiteral("%1 closed the connection without an answer (%2)%3").arg(target, where, certificate));
    default:
        throw EHttpError(Kind::Other, QStringLiteral("Request to %1 failed: %2%3").arg(where, reply->errorString(), certificate));
    }
}

}

namespace platform {

bool HttpClient::TlsAvailable()
{
    return QSslSocket::supportsSsl();
}

// Works on the UTF-8 bytes: "a b/ü" becomes "a%20b%2F%C3%BC". The result is pure ASCII, so reading
// it as Latin-1 loses nothing.
String PercentEncoded(const String& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); }

}
