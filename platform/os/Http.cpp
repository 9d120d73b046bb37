#include "platform/os/Http.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslSocket>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QUrl>

#include <thread>

namespace platform {

String HttpResponse::Header(const String& name) const
{
    for (const auto& [n, v] : Headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return String();
}

struct HttpClient::Impl
{
};

HttpClient::HttpClient() : d(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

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
    if (!QCoreApplication::instance())
        throw EHttpError(EHttpError::Kind::Other, QStringLiteral("HTTP requests need the application object (%1)").arg(url));
    // The caller blocks as on a plain socket: the request runs its own event loop on a worker thread, so
    // no timer or window event of the caller's thread runs in the middle of the request.
    HttpResponse result;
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

HttpResponse HttpClient::Send(const String& method, const String& url, const std::string& body)
{
    using Kind = EHttpError::Kind;
    const QUrl u(url, QUrl::StrictMode);
    const String scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw EHttpError(Kind::Protocol, QStringLiteral("Not an HTTP address: \"%1\"").arg(url));
    const String verb = method.trimmed().toUpper();
    if (verb.isEmpty() || verb.contains(QRegularExpression(QStringLiteral("[^A-Z]"))))
        throw EHttpError(Kind::Protocol, QStringLiteral("Invalid HTTP method \"%1\" for %2").arg(method, url));

    QNetworkAccessManager nam;
    nam.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    const String proxyName = QStringLiteral("%1:%2").arg(ProxyHost).arg(ProxyPort);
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
    auto raw = [&](const char* name, const String& value) {
        if (!value.isEmpty())
            req.setRawHeader(name, value.toUtf8());
    };
    raw("Accept", Accept);
    raw("Accept-Charset", AcceptCharset);
    raw("Content-Encoding", ContentEncoding);
    for (const auto& [n, v] : Headers)
        req.setRawHeader(n.toLatin1(), v.toUtf8());

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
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
    req.setSslConfiguration(tls);

    const QByteArray payload = QByteArray::fromStdString(body);
    QNetworkReply* reply = nam.sendCustomRequest(req, verb.toLatin1(), payload);
    QStringList sslProblems;
    bool timedOut = false, authTried = false;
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
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(TimeoutMs > 0 ? TimeoutMs : 30000);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    std::unique_ptr<QNetworkReply> owner(reply);

    const String where = u.toDisplayString(QUrl::RemoveUserInfo);
    if (timedOut)
        throw EHttpError(Kind::Timeout, QStringLiteral("No answer from %1 within %2 ms").arg(where).arg(TimeoutMs > 0 ? TimeoutMs : 30000));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError err = reply->error();
    if (status.isValid() && status.toInt() > 0 && err != QNetworkReply::ProxyAuthenticationRequiredError) {
        HttpResponse r;
        r.StatusCode = status.toInt();
        r.Reason = String::fromUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
        for (const auto& pair : reply->rawHeaderPairs())
            r.Headers.emplace_back(String::fromLatin1(pair.first), String::fromUtf8(pair.second));
        r.Body = reply->readAll().toStdString();
        return r;
    }
    const String target = QStringLiteral("%1:%2").arg(u.host()).arg(u.port(scheme == QLatin1String("https") ? 443 : 80));
    switch (err) {
    case QNetworkReply::ConnectionRefusedError:
        throw EHttpError(Kind::Connection, QStringLiteral("Connection to %1 refused (%2)").arg(target, where));
    case QNetworkReply::HostNotFoundError:
        throw EHttpError(Kind::HostNotFound, QStringLiteral("Host \"%1\" not found (%2)").arg(u.host(), where));
    case QNetworkReply::SslHandshakeFailedError:
        throw EHttpError(Kind::Tls, QStringLiteral("Secure connection to %1 failed: %2").arg(target,
            sslProblems.isEmpty() ? reply->errorString() : sslProblems.join(QStringLiteral("; "))));
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        throw EHttpError(Kind::Proxy, QStringLiteral("Proxy %1 failed: %2").arg(proxyName, reply->errorString()));
    case QNetworkReply::ProxyAuthenticationRequiredError:
        throw EHttpError(Kind::Proxy, ProxyUser.isEmpty() || ProxyPassword.isEmpty()
                                          ? QStringLiteral("Proxy %1 asks for a user and password, and none are set (%2)").arg(proxyName, where)
                                          : QStringLiteral("Proxy %1 refused the credentials for %2").arg(proxyName, where));
    case QNetworkReply::RemoteHostClosedError:
        throw EHttpError(Kind::Connection, QStringLiteral("%1 closed the connection without an answer (%2)").arg(target, where));
    default:
        throw EHttpError(Kind::Other, QStringLiteral("Request to %1 failed: %2").arg(where, reply->errorString()));
    }
}

}

namespace platform {

bool HttpClient::TlsAvailable()
{
    return QSslSocket::supportsSsl();
}

String PercentEncoded(const String& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); }

}
